# The game's colours, for the art: each SVG source names them as @PALETTE_<NAME>@ and the build
# puts the value in. The code's copy is src/platform/core/palette.h; assets.Palette.* checks that
# the two agree.
set(PALETTE_NAVY "#0B1F3A")        # panels, outlines, the menu's backdrop
set(PALETTE_NAVY_LIGHT "#16335C")  # raised panels, pointed-at buttons
set(PALETTE_SHADOW "#06101F")      # hard shadows under plates and lettering
set(PALETTE_VOLT "#C8F31D")        # the accent
set(PALETTE_FLAME "#FF5A1F")
set(PALETTE_SKY "#1EC8FF")         # time and bonus
set(PALETTE_GOLD "#FFC629")
set(PALETTE_RED "#E8283C")
