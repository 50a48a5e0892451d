-- The gate of winter level 107: on to the next winter context, at its start.
function triggerTransition()
    return 108, "start"
end
