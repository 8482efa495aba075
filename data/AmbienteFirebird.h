#pragma once

// The embedded Firebird engine keeps its lock files in a folder shared by every
// process that opens the same database. Its default (/tmp/firebird) may belong to
// another user; when FIREBIRD_LOCK is not set and the process is not root, a folder
// of this user is chosen instead. Called before any connection or file creation.
void pPrepararAmbienteFirebird();
