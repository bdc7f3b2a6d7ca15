-- The full-screen video screens: nothing over the picture, not even the menus' bands, on the way in or out.

StartScript{ name = "OnEnter" }
    Hide{ node = "frame" }
EndScript{}
StartScript{ name = "OnExit" }
    Hide{ node = "frame" }
EndScript{}
