// Mesa's software driver never frees its feedback mode or its last program error. GL objects that
// the program itself leaves behind are found by `CountGlObjects`.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so";
}
