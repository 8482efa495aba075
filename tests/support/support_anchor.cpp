// Keeps the support library non-empty before any helper is added.
namespace corvex_testsupport_anchor { int anchor = 0; }
