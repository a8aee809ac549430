/* The memory layout of every image: code, constants and variables on pages of their own, so that the firmware can map
   none of them both writable and executable. The first page is left to the PE headers (tools/firmware/pe.py). */

PHDRS {
  code PT_LOAD FLAGS(5);
  constants PT_LOAD FLAGS(4);
  variables PT_LOAD FLAGS(6);
  loader PT_LOAD FLAGS(4);
}

SECTIONS {
  . = 0x1000;
  .text : { *(.text .text.*) *(.plt .plt.*) } :code

  /* Pointers among the constants are relocated by the firmware's loader, before it protects the pages. */
  .rdata ALIGN(0x1000) : {
    *(.rodata .rodata.* .data.rel.ro .data.rel.ro.* .got .got.plt)
    . = ALIGN(8);
    HIDDEN(__init_array_start = .);
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    HIDDEN(__init_array_end = .);
  } :constants

  .data ALIGN(0x1000) : { *(.data .data.*) *(.bss .bss.* .dynbss COMMON) } :variables

  /* Read when the PE image is made, and left out of it. */
  .rela.dyn ALIGN(0x1000) : { *(.rela.*) } :loader
  .dynamic : { *(.dynamic) } :loader
  .dynsym : { *(.dynsym) } :loader
  .dynstr : { *(.dynstr) } :loader
  .gnu.hash : { *(.gnu.hash) } :loader

  /DISCARD/ : { *(.eh_frame .eh_frame_hdr .gcc_except_table* .note.* .comment .interp) }
}
