-- The full-screen video screens: nothing over the picture, not even the menus' bands.

StartScript{ name = "OnEnter" }
    Hide{ node = "frame" }
EndScript{}
