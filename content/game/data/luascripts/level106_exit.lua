-- The gate of winter level 106: on to the next winter context, at its start.
function triggerTransition()
    return 107, "start"
end
