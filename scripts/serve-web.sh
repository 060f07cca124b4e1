#!/usr/bin/env bash
# Serves the web build (build/web, made by scripts/build-web.sh) on this machine only and prints
# its address; Ctrl+C stops it.
#
# Usage: bash scripts/serve-web.sh [PORT [FOLDER]]   (8080 by default; 0 picks a free port;
#        FOLDER is build/web unless given: scripts/test-web.sh serves its own)
#
# The page is static: any web server serves it. This one also sends the cross-origin isolation
# headers, which a build with threads would need, and tells the browser not to keep stale copies
# while the game is being worked on.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PORT="${1:-8080}"
FOLDER="${2:-$ROOT/build/web}"
if [ ! -f "$FOLDER/index.html" ]; then
  echo "serve-web: no page in $FOLDER; build it first with: bash scripts/build-web.sh" >&2
  exit 1
fi
exec python3 - "$FOLDER" "$PORT" <<'PYEOF'
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".paq": "application/octet-stream", ".kreplay": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # quiet: the address is all the player needs to see

folder, port = sys.argv[1], int(sys.argv[2])
server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                         functools.partial(Handler, directory=folder))
print(f"Kosmar is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)",
      flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PYEOF
