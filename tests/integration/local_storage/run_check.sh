#!/bin/sh
# Builds the browser store check with em++ and runs it under node.
# Usage: run_check.sh SOURCE_ROOT THIRDPARTY_INCLUDE WORK_DIR
set -eu
src=$1 inc=$2 out=$3
mkdir -p "$out"
export NODE_PATH=/usr/share/nodejs
em++ -std=c++20 -O1 -fexceptions -I"$src" -isystem "$inc" \
  "$src"/engine/kv_store.cpp "$src"/engine/json_writer.cpp "$src"/engine/handle.cpp "$src"/core/event_bus.cpp \
  "$src"/core/events/service_events.cpp "$src"/core/analytics_parameters.cpp "$src"/core/collectible_identity.cpp \
  "$src"/platform/store/*.cpp "$src"/save/*.cpp \
  "$src"/tests/integration/local_storage/local_storage_check.cpp \
  -sEXIT_RUNTIME=1 -sENVIRONMENT=node -o "$out/local_storage_check.js"
exec node "$src/tests/integration/local_storage/local_storage_harness.js" "$out/local_storage_check.js"
