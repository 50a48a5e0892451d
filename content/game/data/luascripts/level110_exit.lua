-- The gate of winter level 110: on to the next winter context, at its start.
function triggerTransition()
    return 111, "start"
end
