-- The frame behind an achievement icon; the icon covers it once unlocked.
return kit("menu_art").iconFrame()
