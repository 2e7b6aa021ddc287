// A library of one function for check_sanitized_run.sh: a frame at its offset is read back to
// this file and line, as the sanitized run reads a frame the runtime could not. Its line tables
// are kept in the library itself.

extern "C" int frameOfTheCheck(int n) {
    return n * 3 + 1;
}
