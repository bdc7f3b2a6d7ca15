#pragma once

#include "main/video/Video.h"

// How the game opens its videos: streamed from the disc and decoded on a worker thread.
constexpr int kStreamInThread = kVideoStream | kVideoDecodeInThread;
