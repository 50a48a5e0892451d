-- The pass's gate: on to the next winter context, at its start.
function triggerTransition()
    return 102, "start"
end
