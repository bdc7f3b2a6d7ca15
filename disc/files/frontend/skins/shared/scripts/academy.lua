-- The academy's topics: three topic buttons, Back, and the highlighted topic's description. The screen writes the
-- topics' names and the description.

Panel("academy", 853.5, 500, 900, 620)
for t = 1, 3 do
    local button = "Lesson_Button_" .. t
    Button("academy", button, nil, 0, -220 + (t - 1) * 100, 600)
    Label(button, "Text_Topic_" .. t, "", -300, -32, 600, 64, 36)
end
Label("academy", "Text_Description_Box", "", -420, 70, 840, 100, 28, 0xC0D0FFFF)
Button("academy", "Back_Button", "FE_Back", 0, 240, 300)
EnterAndExit("academy", 853.5, 480)
