-- Splash picture 2 of 3: the emblem band with 2 silver diamond(s).
return kit("menu_art").splash(2)
