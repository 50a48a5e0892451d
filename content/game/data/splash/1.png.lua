-- Splash picture 1 of 3: the emblem band with 1 silver diamond(s).
return kit("menu_art").splash(1)
