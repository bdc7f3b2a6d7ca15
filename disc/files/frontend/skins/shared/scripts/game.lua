-- The song: its video fills the picture, and the lyrics, the subtitles and the plates need all of it, so the
-- page's bands go once the screen is on.
StartScript{ name = "OnEnter" }
    Hide{ node = "frame" }
EndScript{}
StartScript{ name = "OnExit" }
EndScript{}
