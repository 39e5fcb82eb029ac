#pragma once
// "Nothing written since" for what a dataset keeps of a connection's rows: a count that moves on
// every write the connection makes. SQLite counts the rows a connection changed, but a rollback
// writes the file's old rows back without moving that count, so the rollbacks are added: those
// of every connection (a rollback is rare; one on another connection only costs a read again).
#include <cstdint>

struct sqlite3;

int64_t ConnectionWrites(sqlite3* db);
