-- The chapel's vestry door: down into the ossuary (context 13), at its "from_chapel" entry.
-- Results: the next context index, the entry point.
function triggerTransition()
    return 13, "from_chapel"
end
