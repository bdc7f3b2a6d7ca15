-- The sample disc's songs: a note in the player's language, then each song with its writers.
Credits = {
    { credit = "CREDITS_Heading_Songs" },
    { localised_name = "CREDITS_SongsNote", lines = 1 },
    { credit = "Morning Scale" },
    { name = "Mara Lindqvist, Oskar Feld" },
    { credit = "Two Hearts" },
    { name = "Oskar Feld" },
    { credit = "Silver Curves" },
    { name = "Yuna Okafor, Oskar Feld" },
    { credit = "Three Voices" },
    { name = "Camille Brandt" },
    { credit = "Over the Ridge" },
    { name = "Tobias Renn, Oskar Feld" },
}
