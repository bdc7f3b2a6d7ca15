/*
 * Starts the host's settings, a virtual clock and a disc service over the given folder, then the
 * game's own file chain, and stops the services in reverse when destroyed.
 */
#include "main/io/FolderDisc.h"

#include "host/clock/Clock.h"
#include "host/disc/Disc.h"
#include "host/settings/Settings.h"
#include "main/io/FileHelpers.h"

FolderDisc::FolderDisc(const std::string& root)
{
    auto settings = std::make_unique<host::HostSettings>();
    settings->discRoot = root;
    settings->clockMode = host::ClockMode::kVirtual;
    host::StartSettings(std::move(settings));
    host::StartClock(std::make_unique<host::ClockService>(host::ClockMode::kVirtual, 60));
    host::StartDisc(std::make_unique<host::DiscService>(host::DiscService::Form::kReal));
    IO_Init();
}

FolderDisc::~FolderDisc()
{
    // Last started, first stopped; IO_Init has no counterpart here.
    host::StopDisc();
    host::StopClock();
    host::StopSettings();
}
