#pragma once

// The remote library calls the controller layer makes, answered by the host pad
// service (host::Pads()). Declarations are our own; only the names follow the
// console's library so the controller code reads like it does on the console.

#include <cstdint>

namespace host
{

struct PadVec2
{
    float x;
    float y;
};

struct PadVec3
{
    float x;
    float y;
    float z;
};

// One raw status of one remote channel.
struct KPADStatus
{
    uint32_t hold;        // held buttons in the remote's own bit layout (below)
    PadVec2 pos;          // pointer, -1..1 across the picture, y down
    PadVec3 acc;          // acceleration
    float acc_value;      // its magnitude
    float acc_speed;      // its speed of change
    PadVec2 acc_vertical; // vertical direction
    PadVec2 horizon;      // roll vector
    float dist;           // distance from the screen
    uint8_t dev_type;     // kDeviceNone when nothing answers on the channel
    int8_t wpad_err;      // 0, or one of the kPadErr values
    int8_t dpd_valid_fg;  // non-zero while the pointer points at the picture
    int8_t a_by_key;      // non-zero while A is held, or was tapped since the last read, by a key (not the mouse)
};

// Remote button bits of KPADStatus::hold.
enum RemoteButton : uint32_t
{
    kRemoteLeft = 0x0001,
    kRemoteRight = 0x0002,
    kRemoteDown = 0x0004,
    kRemoteUp = 0x0008,
    kRemotePlus = 0x0010,
    kRemoteTwo = 0x0100,
    kRemoteOne = 0x0200,
    kRemoteB = 0x0400,
    kRemoteA = 0x0800,
    kRemoteMinus = 0x1000,
    kRemoteHome = 0x8000,
};

constexpr uint8_t kDeviceCore = 0;   // a remote on its own
constexpr uint8_t kDeviceNone = 253; // nothing on the channel

constexpr int8_t kPadErrNone = 0;
constexpr int8_t kPadErrNoController = -1;
constexpr int8_t kPadErrBusy = -3;
constexpr int8_t kPadErrTransfer = -4;
constexpr int8_t kPadErrCorrupted = -7;

constexpr int kPadChannels = 4;

} // namespace host

// Starts the host's remotes unless a test already started its own.
void KPADInit();
// Newest status first; answers how many new statuses arrived since the last
// read (0 when nothing new, the caller keeps its previous copy then).
int KPADRead(int chan, host::KPADStatus* buf, int len);
void KPADEnableDPD(int chan);
void KPADDisableDPD(int chan);

void WPADDisconnect(int chan);
// 0 while a remote answers on the channel, kPadErrNoController otherwise.
int WPADProbe(int chan);
void WPADControlMotor(int chan, bool on);
// The console setting that allows rumble.
bool WPADIsMotorEnabled();
