-- The second logo's studio: its name alone, then the thanks from the language files.
Credits = {
    { credit = "Ormond", creditOnly = true },
    { credit = "CREDITS_Heading_Thanks", creditOnly = true },
    { credit = "CREDITS_Thanks", lines = 3 },
}
