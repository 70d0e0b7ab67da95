// A stub for each function of late_display_symbols.h, which CMake makes from the functions SDL,
// GLES and stb export (x86-64, System V). Each jumps through its slot of a table. A slot starts
// at its resolver, which keeps every argument register, asks swLateResolve for the real
// function (loading its library the first time), and jumps there with the arguments untouched;
// from then on the slot holds the real function.

#define LATE_LIBRARY(index, soname)
#define LATE_SYMBOL(library, name) late_stub name, __COUNTER__

        .text
        .p2align 4
        .hidden swLateResolve
late_resolve_common:
        // Entered with the stack as at the stub's entry (8 past a 16-byte boundary) and the
        // slot's index in %r11: 200 bytes keep the call below aligned.
        sub $200, %rsp
        mov %rdi, 0(%rsp)
        mov %rsi, 8(%rsp)
        mov %rdx, 16(%rsp)
        mov %rcx, 24(%rsp)
        mov %r8, 32(%rsp)
        mov %r9, 40(%rsp)
        mov %rax, 48(%rsp)
        movdqu %xmm0, 56(%rsp)
        movdqu %xmm1, 72(%rsp)
        movdqu %xmm2, 88(%rsp)
        movdqu %xmm3, 104(%rsp)
        movdqu %xmm4, 120(%rsp)
        movdqu %xmm5, 136(%rsp)
        movdqu %xmm6, 152(%rsp)
        movdqu %xmm7, 168(%rsp)
        mov %r11d, %edi
        call swLateResolve
        mov %rax, %r11
        mov 0(%rsp), %rdi
        mov 8(%rsp), %rsi
        mov 16(%rsp), %rdx
        mov 24(%rsp), %rcx
        mov 32(%rsp), %r8
        mov 40(%rsp), %r9
        mov 48(%rsp), %rax
        movdqu 56(%rsp), %xmm0
        movdqu 72(%rsp), %xmm1
        movdqu 88(%rsp), %xmm2
        movdqu 104(%rsp), %xmm3
        movdqu 120(%rsp), %xmm4
        movdqu 136(%rsp), %xmm5
        movdqu 152(%rsp), %xmm6
        movdqu 168(%rsp), %xmm7
        add $200, %rsp
        jmp *%r11

        .data
        .p2align 3
        .globl swLateSlots
        .hidden swLateSlots
swLateSlots:

.macro late_stub name, index
        .pushsection .text
        .p2align 4
        .globl \name
        .hidden \name
        .type \name, @function
\name:
        jmp *swLateSlots+8*\index(%rip)
\name\()_resolve:
        mov $\index, %r11d
        jmp late_resolve_common
        .size \name, . - \name
        .popsection
        .quad \name\()_resolve
.endm

#include "late_display_symbols.h"

        .section .note.GNU-stack, "", @progbits
