/* Keeps shared libraries mapped at exit. Mesa unloads its driver when the process ends,
 * which would hide the driver's allocations from LeakSanitizer's final scan and turn them
 * into reports without symbols. Linked only into the sanitizer test executables. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
