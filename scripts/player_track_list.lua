-- SPDX-License-Identifier: GPL-3.0-or-later
-- For mpv: once the first frame is shown, shows the track list over it,
-- saves the window (the picture, the caption and the list) to the file the
-- script option "picture" names, and quits.
local picture = mp.get_opt("picture")
local taken = false
mp.register_event("playback-restart", function()
    if taken then
        return
    end
    taken = true
    mp.commandv("expand-properties", "show-text", "${track-list}", "60000")
    mp.add_timeout(1.5, function()
        mp.commandv("screenshot-to-file", picture, "window")
        mp.command("quit")
    end)
end)
