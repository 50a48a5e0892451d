-- Help page 2 of 4 on the title.
return kit("menu").helpPage(2, false)
