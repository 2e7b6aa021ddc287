namespace globalsModule {
void SchZahlKursS() {}
}  // namespace globalsModule
