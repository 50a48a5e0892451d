-- The gate of winter level 102: on to the next winter context, at its start.
function triggerTransition()
    return 103, "start"
end
