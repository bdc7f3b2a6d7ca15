-- Opens the main menu from the title and leaves it be, for a look at its buttons: A once the title has come in, and
-- B for the microphone set-up that a new profile's first A offers.
TitleScreen = { -1, -1, -1, 16 }
MicrophoneDelayStartup = { 32 }
