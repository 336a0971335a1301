/* A library with 16 bytes of thread-local storage: loaded with dlopen, each
   thread's block of it is allocated with malloc on first use. */
__thread long zwTlsSlot[2];

long* zwTlsSlotAddress(void)
{
    return zwTlsSlot;
}
