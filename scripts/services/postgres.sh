#!/usr/bin/env bash
# A throw-away PostgreSQL server on 127.0.0.1 for the ODBC tests and benchmark.
#   postgres.sh start   initdb in a temporary folder, start on a free port, create a user and a database,
#                       and write the connection facts to the services file
#   postgres.sh stop    stop that server and remove its folder
# The services file is $QUERYBAR_SERVICES_ENV, by default build/test-services.env; the server's own
# state (folder, port) is kept next to it.
set -euo pipefail
cd "$(dirname "$0")/../.."

env_file=${QUERYBAR_SERVICES_ENV:-build/test-services.env}
state_file="$env_file.postgres"
mkdir -p "$(dirname "$env_file")"

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$pg_bin" ] || pg_bin=$(dirname "$(command -v pg_ctl)")

# PostgreSQL refuses to run as root, so root runs it as the postgres user.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

drop_env_lines() {
  [ -f "$env_file" ] || return 0
  grep -v '^QUERYBAR_PG_' "$env_file" >"$env_file.tmp" || true
  mv "$env_file.tmp" "$env_file"
}

register_driver() {
  odbcinst -q -d -n "PostgreSQL Unicode" >/dev/null 2>&1 && return 0
  local lib
  lib=$(find /usr/lib -name psqlodbcw.so 2>/dev/null | head -n 1)
  [ -n "$lib" ] || { echo "postgres.sh: psqlODBC (odbc-postgresql) is not installed" >&2; return 1; }
  local ini
  ini=$(mktemp)
  printf '[PostgreSQL Unicode]\nDescription=PostgreSQL ODBC driver (Unicode version)\nDriver=%s\n' "$lib" >"$ini"
  odbcinst -i -d -f "$ini" >/dev/null
  rm -f "$ini"
}

start() {
  [ -f "$state_file" ] && stop
  register_driver

  local dir port password
  dir=$(mktemp -d /tmp/querybar-pg.XXXXXX)
  chmod 700 "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  port=$(free_port)
  password=$(python3 -c 'import secrets; print(secrets.token_hex(16))')

  as_owner "$pg_bin/initdb" -D "$dir/data" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
  as_owner "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c full_page_writes=off" start >/dev/null
  printf 'dir=%s\nport=%s\n' "$dir" "$port" >"$state_file"

  as_owner psql -h "$dir" -p "$port" -U postgres -d postgres -q -v ON_ERROR_STOP=1 \
    -v pw="$password" <<'SQL'
CREATE ROLE querybar LOGIN CREATEDB PASSWORD :'pw';
CREATE DATABASE querybar OWNER querybar ENCODING 'UTF8';
SQL

  drop_env_lines
  (
    umask 077
    cat >>"$env_file" <<EOF
QUERYBAR_PG_HOST=127.0.0.1
QUERYBAR_PG_PORT=$port
QUERYBAR_PG_DATABASE=querybar
QUERYBAR_PG_USER=querybar
QUERYBAR_PG_PASSWORD=$password
QUERYBAR_PG_ODBC="Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=$port;Database=querybar;Uid=querybar;Pwd=$password"
EOF
  )
  echo "postgres.sh: PostgreSQL on 127.0.0.1:$port"
}

stop() {
  [ -f "$state_file" ] || return 0
  local dir
  dir=$(sed -n 's/^dir=//p' "$state_file")
  if [ -n "$dir" ] && [ -d "$dir/data" ]; then
    as_owner "$pg_bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  case "$dir" in /tmp/querybar-pg.*) rm -rf "$dir" ;; esac
  rm -f "$state_file"
  drop_env_lines
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
