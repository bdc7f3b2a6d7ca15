#pragma once

// The saved volume steps of the two microphones: microphone 0 in
// kMicrophone1Volume, microphone 1 in kMicrophone2Volume.

const int kMinMicVolumeStep = 0;
const int kMaxMicVolumeStep = 10;

bool SaveManagerExists();
// The step clamped to 0..10; false (and `step` untouched) without a save
// manager or without the property.
bool GetMicVolumeSetting(int micIndex, int& step);
void SetMicVolumeSetting(int micIndex, int step);

// The microphone delay the latency measurement stored (kMicrophoneDelay), in milliseconds, at least 0; false (and
// `milliseconds` untouched) without a save manager or without the property.
bool GetMicDelaySetting(int& milliseconds);
