-- The gate of winter level 105: on to the next winter context, at its start.
function triggerTransition()
    return 106, "start"
end
