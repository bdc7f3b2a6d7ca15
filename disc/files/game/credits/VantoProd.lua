-- Production, and the translator of the language being played.
Title = "Vanto Mode Productions"
Credits = {
    { credit = "CREDITS_Heading_Production" },
    { name = "Helena Voss" },
    { name = "Ruben Achterberg" },
    { credit = "CREDITS_Heading_Localisation" },
    { name = "Rachel Dunn", lang = "en" },
    { name = "Amélie Roux", lang = "fr" },
    { name = "Diego Salas", lang = "es" },
    { name = "Femke de Wit", lang = "nl" },
    { name = "Jonas Keller", lang = "de" },
    { name = "Giulia Ferri", lang = "it" },
    { name = "Maja Holm", lang = "dk" },
    { name = "Eirik Haugen", lang = "no" },
    { name = "Elin Berg", lang = "se" },
}
