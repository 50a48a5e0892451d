-- A mime's silent gasp: all breath, hardly a voice.
return kit("voices").death{ pitch = 300, fall = 0.7, noise = 0.4, seed = 41 }
