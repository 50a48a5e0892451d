# Sourced by the scripts that run the game or its GL code without a desktop.
#
# start_private_xvfb DIR NAME
#   Starts a private Xvfb (1280 x 1024, 24 bits, no TCP) that picks a free display itself,
#   exports DISPLAY for it and sets xvfb_pid, so the caller's exit trap can stop it. DIR is the
#   caller's scratch folder (the server's log goes there); NAME prefixes the failure message.
#   Returns 1, after printing the server's log, when no display came within 10 s.
start_private_xvfb() {
  local dir=$1 name=$2
  # Xvfb writes the number of the display it took to fd 3.
  exec 3>"$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  exec 3>&-
  if [ ! -s "$dir/display" ]; then
    echo "$name: Xvfb did not start"
    cat "$dir/xvfb.log"
    return 1
  fi
  export DISPLAY=":$(head -n1 "$dir/display")"
}
