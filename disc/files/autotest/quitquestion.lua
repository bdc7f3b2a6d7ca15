-- Asks the quit question on the song summary (button One) and leaves it standing: the message box's picture.
SongSummary = { 64 }
