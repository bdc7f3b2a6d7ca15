#include "host/disc/Dvd.h"

#include "support/host/TestDisc.h"

#include <gtest/gtest.h>

namespace
{
void StoreResult(int result, void* block) { *static_cast<int*>(block) = result; }
}

// The reset path's disc check and the drive status follow a disc taken out and put back.
TEST(DvdTest, DiscCheckAndDriveStatusFollowTheTray)
{
    TestDisc disc("tray");
    int present = -1;
    DVDCheckDiskAsync(&present, StoreResult);
    EXPECT_EQ(present, 1);
    EXPECT_EQ(DVDGetDriveStatus(), host::kDiscReady);

    disc.Drive().SetDiscRemoved(true);
    DVDCheckDiskAsync(&present, StoreResult);
    EXPECT_EQ(present, 0);
    EXPECT_EQ(DVDGetDriveStatus(), host::kDiscNoDisc);

    disc.Drive().SetDiscRemoved(false);
    DVDCheckDiskAsync(&present, StoreResult);
    EXPECT_EQ(present, 1);
}
