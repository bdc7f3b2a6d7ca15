-- The developer's credits. A heading that is a key of the language files shows in the player's language.
Title = "Vanto Mode"
Credits = {
    { credit = "CREDITS_Heading_Direction" },
    { name = "Mara Lindqvist" },
    { credit = "CREDITS_Heading_Programming" },
    { name = "Tobias Renn" },
    { name = "Ines Carvalho" },
    { name = "Piet van Duren" },
    { credit = "CREDITS_Heading_Art" },
    { name = "Yuna Okafor" },
    { name = "Camille Brandt" },
    { credit = "CREDITS_Heading_Audio" },
    { name = "Oskar Feld" },
    { credit = "CREDITS_Heading_Testing" },
    { name = "Lea Moretti" },
    { name = "Sam Whitcombe" },
}
