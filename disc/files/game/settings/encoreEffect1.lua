-- Echo: the voice in a concert hall. Each line comes back 0.3 s later, quieter each time, in a warm room.
-- Echo: delay in ms, the share each repeat keeps of the one before, dry and wet levels.
-- SFXReverb: levels in millibels, times in seconds, diffusion and density in percent.
Filters = {
    Order = { "Echo", "SFXReverb" },
    Echo = { EchoDelay = 300, EchoDecayRatio = 0.3, EchoDrymix = 1.0, EchoWetmix = 0.5 },
    SFXReverb = { DryLevel = 0, SFXRoom = -1000, SFXRoomHF = -600, RoomRollOffFactor = 0, DecayTime = 2.0,
                  DecayHFRatio = 0.8, ReflectionsLevel = -1200, ReflectionsDelay = 0.02, ReverbLevel = -800,
                  ReverbDelay = 0.03, Diffusion = 100, Density = 100, HFReference = 5000, RoomLF = 0,
                  LFReference = 250 },
}
