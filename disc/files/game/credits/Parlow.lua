-- The publisher: each region has its own marketing team; quality assurance serves both.
Title = "Parlow Interactive"
Credits = {
    { credit = "CREDITS_Heading_Marketing", sku = "WII_US" },
    { name = "Dana Brooks" },
    { name = "Marcus Hale" },
    { credit = "CREDITS_Heading_Marketing", sku = { "WII_EU" } },
    { name = "Nils Åberg" },
    { name = "Chiara Lodi" },
    { credit = "CREDITS_Heading_Testing", sku = { "PC", "WII" } },
    { name = "Ada Brennan" },
    { name = "Tomasz Wilk" },
}
