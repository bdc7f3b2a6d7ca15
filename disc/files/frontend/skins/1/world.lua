-- Skin 1, "Ocean": its backdrop, highlight and the pointer's pictures.

CreateTexture{ name = "backdrop", filename = "textures/backdrop.tex" }
CreateTexture{ name = "accent", filename = "textures/accent.tex" }
CreateTexture{ name = "textures/cursors/cursor1a.tex", filename = "textures/cursors/cursor1a.tex" }
CreateTexture{ name = "textures/cursors/cursor1d.tex", filename = "textures/cursors/cursor1d.tex" }
