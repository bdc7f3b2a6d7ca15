-- How the game judges singing. The game's built-in values equal these, so keep the two in step.
settings = {
  -- share of a phrase's attainable points that passes in the academy
  academy_threshold = 0.6,

  -- the score a perfectly sung song gives before flair and bonuses, and how many semitones off
  -- a sung pitch may be, per difficulty; a lesson sung through (five sixths of its notes) earns the academy's
  -- top grade at 10000
  NormalisedScores = {
    easy_max = 1000000, medium_max = 1000000, hard_max = 1000000, academy_max = 12000,
    easy_lenience = 2.0, medium_lenience = 1.0, hard_lenience = 0.5, academy_lenience = 1.0,
  },

  FlairSettings = {
    flair_levels = 11,
    -- share of a note's frames that must be hit for it to send a spark to the flair meter
    spark_threshold = 0.75,
    flair_multipliers = { 1.0, 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.08, 1.09, 1.1 },
    -- sparks (percent of the song's singing time) that lift each level to the next
    percentage_of_song_length_per_flair = { 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 },
    wait_for_page_end = false,
    -- frames watched for a singer who stopped hitting; the flair tank then drains slowly
    history_length = 6,
  },
}
