-- Help page 4 of 4 on the title.
return kit("menu").helpPage(4, false)
