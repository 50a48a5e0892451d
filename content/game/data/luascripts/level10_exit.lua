-- The yard's gate: it leads on to the crypt (context 11), arriving at its "from_yard" entry.
-- Results: the next context index, the entry point.
function triggerTransition()
    return 11, "from_yard"
end
