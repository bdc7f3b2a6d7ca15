-- The libraries the game is built on, one line each from the language files, as many as there are.
Credits = {
    { credit = "CREDITS_Heading_ThirdParty", creditOnly = true },
    { credit = "CREDITS_ThirdParty", lines = "auto" },
}
