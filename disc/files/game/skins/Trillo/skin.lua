-- The in-game skin of the sample disc: where each plate's note area, score box, caret and lead-in
-- sit in the 1707 x 960 song view, and which textures draw them. Texture names are relative to
-- this folder. Plate 1 sits above its singer's lyrics at the bottom of the screen, plate 2 below its singer's
-- lyrics at the top; plate 3, the shared plate of a duet on one microphone, takes plate 1's place. The plate
-- scenes (animesh/HUD) put their panels, pools, docks and progress bars around these note areas.

local function Plate(n, centreY, height)
  local tex = "textures/p" .. n .. "/"
  return {
    Score = {
      texture = tex .. "score.tex",
      -- Left of the bonus dock, whose badges rise from the dock over the plate's right end: far enough that the
      -- widest word ("FANTASTICO", the badge's whole 256 units centred 64 right of the dock) clears a seven-digit
      -- score, which the box holds on a 16:9 set too. The plate, its pool, dock and badges stay inside the picture of
      -- a 4:3 set (x 213.5 to 1493.5).
      plate_x = 865, plate_y = centreY - height * 0.5 - 58, plate_w = 370, plate_h = 56,
      text_x = 875, text_y = centreY - height * 0.5 - 54, text_w = 350, text_h = 48,
    },
    Feedback = {
      body_tex1 = tex .. "fb_body1.tex", end_tex1 = tex .. "fb_end1.tex",
      body_tex2 = tex .. "fb_body2.tex", end_tex2 = tex .. "fb_end2.tex",
      body_tex3 = tex .. "fb_body3.tex", end_tex3 = tex .. "fb_end3.tex",
      body_tex4 = tex .. "fb_body4.tex", end_tex4 = tex .. "fb_end4.tex",
      body_tex5 = tex .. "fb_body5.tex", end_tex5 = tex .. "fb_end5.tex",
      plate_x = 426, plate_y = centreY - height * 0.5 - 50, plate_h = 40, plate_end_width = 16,
      text_x = 446, text_y = centreY - height * 0.5 - 46, text_h = 32,
    },
    BackPlate = {
      texture_body = tex .. "plate.tex",
      main_x = 852.5, main_y = centreY, main_w = 853, main_h = height,
      texture_end = tex .. "plate_end.tex",
      gap_size = 8, end_w = 40, end_h = height,
      texture_bpm = tex .. "beat.tex", texture_sparkpool = tex .. "sparkpool.tex",
      texture_sparkglow = tex .. "sparkglow.tex",
    },
    Bars = { texture_body = tex .. "bar.tex", texture_ends = tex .. "bar_end.tex" },
    Caret = {
      caret = tex .. "caret.tex", sweep_width = 64, ball = tex .. "ball.tex", ball_texture_size = 32,
      caret_width = 12, caret_height = height, caret_yPosOffset = 0,
    },
    LeadIn = { texture = tex .. "leadin.tex" },
    SingleMicDuetIndicators = { icon = tex .. "mic_icon.tex" },
  }
end

Skin = {
  Borders = { top = "textures/letterbox_top.tex", bottom = "textures/letterbox_bottom.tex" },
  ProgressBar = {
    P1texture = "textures/p1/progress.tex",
    P2texture = "textures/p2/progress.tex",
    P3texture = "textures/p3/progress.tex",
  },
  HarmonyIndicator = { texture = "textures/harmony.tex" },
  BonusPages = {
    collected = "textures/bonuspages/Collected.tex",
    notCollected = "textures/bonuspages/NotCollected.tex",
  },
  SingleMicDuetTextures = {
    p1ToP2 = "textures/IndiBr_P1_P2.tex",
    p2ToP1 = "textures/IndiBr_P2_P1.tex",
    p1ToTogether = "textures/IndiBr_P1_Duet.tex",
    p2ToTogether = "textures/IndiBr_P2_Duet.tex",
    togetherToP1 = "textures/IndiBr_Duet_P1.tex",
  },
  Player1 = Plate(1, 670, 190),
  Player2 = Plate(2, 310, 190),
  Player3 = Plate(3, 670, 190),
}
