-- Splash picture 3 of 3: the emblem band with 3 silver diamond(s).
return kit("menu_art").splash(3)
