-- Help page 3 of 4 on the title.
return kit("menu").helpPage(3, false)
