# The files of the database layer, relative to src/: the only ones that include the SQLite
# header and build the "Datenbankfehler: " text. Included by the build checks.
set(database_layer "^shell/(Database(Actions|File|Messages)?|TextSet|BoundValues)\\.(cpp|h)$")
