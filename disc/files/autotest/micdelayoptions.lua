-- The options' microphone delay pages, for the whole-program test, from a jump to the options: into the information
-- page, the instructions and the measurement, which B cancels, so the failure page comes; its retry leads to the
-- instructions again, whose Back returns to the information page, and that page's Back to the options. Presses as in
-- default.lua: 1 up, 2 right, 4 down, 8 left, 16 A, 32 B. A sub-table's nextNode names the sub-table the next pages
-- entered take.

-- The options open on the theme: the delay is two steps right.
OptionsMenu = { default = { 2, 2, 16, nextNode = "first" }, back = {} }
-- The pages open with their first button chosen: Start over Reset over Back; Continue beside Back.
MicrophoneDelayInfo = { first = { 4, 1, 16 }, back = { 4, 4, 16, nextNode = "back" } }
MicrophoneDelayAutoInfo = { first = { 2, 8, 16 }, retry = { 2, 16, nextNode = "back" } }
MicrophoneDelayAuto = { 32 }
MicrophoneDelayFailed = { default = { 2, 16, nextNode = "retry" } }
