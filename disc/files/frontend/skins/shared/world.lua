-- The shared front-end world: the textures, fonts and screen scripts every skin can name.
-- Screen scripts are kept as user data; a screen runs scripts/shared.lua, scripts/wii.lua and its own script
-- into a fresh world each time it is entered.

CreateTexture{ name = "white", filename = "textures/white.tex" }
CreateTexture{ name = "panel", filename = "textures/panel.tex" }
CreateTexture{ name = "accent", filename = "textures/accent.tex" }
CreateTexture{ name = "bar", filename = "textures/bar.tex" }
CreateTexture{ name = "star", filename = "textures/star.tex" }
local medals = { "bronze", "silver", "gold", "goldstar" }
for i = 1, #medals do
    CreateTexture{ name = "medal_" .. medals[i], filename = "textures/medal_" .. medals[i] .. ".tex" }
end

CreateFont{ name = "menuFont", filename = "fonts/menu.fnt" }
CreateFont{ name = "headingFont", filename = "fonts/heading.fnt" }

local scripts = {
    "shared", "wii", "title", "gamesel", "modesel", "NameEntry", "selsummary", "partsel",
    "ScoreSummary", "pause", "vidpause", "options", "credits", "attractmode", "winning", "encore",
    "ScreenScale", "ThemeSelect", "MicVolume", "NameEntry", "HighScoreTable", "academy", "academyLessons",
    "AcademyScoreScreen", "achievements", "ProfileEdit", "AvatarSelect", "pinCollection", "game",
    "cumulative-breakdown",
    "micdelay_startup", "micdelay_info", "micdelay_autoinfo", "micdelay_auto", "micdelay_success", "micdelay_failed",
}
for i = 1, #scripts do
    local file = "scripts/" .. scripts[i] .. ".lua"
    CreateUserData{ name = file, filename = file }
end
