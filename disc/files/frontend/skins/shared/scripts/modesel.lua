-- Mode selection: three modes side by side, each with its description below.

Panel("modeSel", 853.5, 520, 1300, 520)
Label("modeSel", "modeSelTitle", "FE_ModeSelect_Title", -650, -250, 1300, 80, 48)
local modes = { "FE_Mode_Classic", "FE_Mode_OnYourOwn", "FE_Mode_Family" }
for i = 1, #modes do
    local x = (i - 2) * 420
    Button("modeSel", "modeSelButton" .. i, modes[i], x, -80, 380)
    Label("modeSel", "modeSelInfo" .. i, modes[i] .. "_Info", x - 190, 0, 380, 200, 24)
end

-- Each mode's button has a script of its own that lifts it.
for i = 1, #modes do
    StartScript{ name = "modeSelFocus" .. i }
        ScaleTo{ node = "modeSelButton" .. i, scale = { x = 1.1, y = 1.1, z = 1 }, duration = 0.2,
                 timeCurve = "boing_curve" }
    EndScript{}
end
EnterAndExit("modeSel", 853.5, 480)
