-- The title yard's exit: it leads into the crypt (context 11), arriving at its "from_yard"
-- entry as from the churchyard. Results: the next context index, the entry point.
function triggerTransition()
    return 11, "from_yard"
end
