-- A fast zombie breaking into a run.
return kit("voices").steps{ count = 7, seed = 53 }
