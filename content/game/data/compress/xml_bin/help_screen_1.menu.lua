-- Help page 1 of 4 on the title.
return kit("menu").helpPage(1, false)
