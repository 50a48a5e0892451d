-- A zombie shorting out: a buzz that dies away.
return kit("voices").death{ pitch = 220, wave = "square", fall = 0.3, noise = 0.45, smooth = 0.2, seed = 46 }
